// Grass: a blade takes its picture's colour and alpha (the alpha test of the pixel buffer
// keeps only the opaque texels, so each blade is cut out along its outline).
uniform sampler2D uGrassBladesTexture;

void main()
{
    vec4 texel = texture2D(uGrassBladesTexture, gl_TexCoord[0].st);
    gl_FragColor = vec4(texel.rgb * gl_Color.rgb, texel.a);
}
